#pragma once

#include <QString>

// What went wrong in a document operation, in words for the user.
struct Problem {
    enum class Kind {
        None,
        InvalidParams,  // a description that cannot be computed
        OutOfMemory,    // an image too large for this machine
        File,           // reading or writing a file
        Animation,      // the video export
        NotFound,       // a search of the plane (the minibrot near a point) found nothing
    };

    Kind kind = Kind::None;
    QString message;

    bool ok() const { return kind == Kind::None; }
    static Problem Of(Kind kind, const QString& message) { return {kind, message}; }
};
