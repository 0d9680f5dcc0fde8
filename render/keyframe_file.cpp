/*
 * Writes a keyframe in either format and gets its colours back without the caller having to tell
 * the formats apart. A PNG gives its pixels directly, whereas OpenEXR data is coloured afresh
 * through a view rebuilt from the sequence and the keyframe's number. Both paths report the size
 * they found, and one check at the end compares it with the sequence's.
 */
#include "keyframe_file.h"

#include <cerrno>

#include "deep_fra_file.h"
#include "exr_file.h"
#include "image_encoder.h"
#include "image_readers.h"
#include "keyframe_data.h"
#include "language.h"
#include "message_format.h"

FileResult WriteKeyframeFile(const std::string& path, KeyframeFormat format,
                             const FractalView& view, const PixelData& data,
                             const DibImage& image) {
    if (format == KeyframeFormat::kExr)
        return WriteExrFile(path, data, image);
    return WriteImageFile(path, ImageFormat::kPng, image, EncodeViewFile(view));
}

FileResult ReadKeyframeColours(const std::string& path, const KeyframeSequence& sequence, int32_t k,
                               DibImage& image, const std::optional<Colouring>& colouring) {
    FileResult read;
    int32_t width = 0, height = 0;
    if (sequence.format == KeyframeFormat::kPng) {
        read = ReadPngImage(path, image);
        width = image.Width(), height = image.Height();
    } else {
        PixelData data;
        read = ReadExrData(path, data);
        width = data.width, height = data.height;
        FractalView view = KeyframeView(sequence.end, sequence.width, sequence.height, k);
        if (colouring)
            view = view.WithColouring(*colouring);
        // Colouring waits until the size is known to match, so a file of another size skips that
        // work and gets the message below. A false result here means that memory ran out.
        if (read.ok() && width == sequence.width && height == sequence.height &&
            !ColourKeyframe(view, data, image))
            read = FileResult::Failure(FileErrorKind::Invalid, SystemErrorText(ENOMEM));
    }
    // read.ok() comes first so that a reader's own error is not replaced by one about the size.
    if (read.ok() && (width != sequence.width || height != sequence.height)) {
        read = FileResult::Failure(
            FileErrorKind::Invalid,
            Messages::Format(
                Messages::tr("L'image clé « %1 » mesure %2 × %3 pixels au lieu de %4 × %5."),
                {path, std::to_string(width), std::to_string(height),
                 std::to_string(sequence.width), std::to_string(sequence.height)}));
    }
    return read;
}
