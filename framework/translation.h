#pragma once

#include <QCoreApplication>

// The window program's own texts, written in French and translated into the language the
// user chose through the catalogue res/translations/zelvan_en.ts (context "Zelvan"):
//   Zelvan::tr("Prêt")        the text in the language chosen;
//   Zelvan::Mark("Prêt")      a text of a table, marked for lupdate and left in French,
//                             translated by Zelvan::tr when it is looked up.
struct Zelvan {
    Q_DECLARE_TR_FUNCTIONS(Zelvan)

  public:
    static constexpr const char* Mark(const char* french) { return french; }
};
