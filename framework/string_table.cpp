/*
 * Finds the text for a string number, asking the installed table first and a built-in French set
 * second, whose entries are translated at lookup. Prompts and tooltips are two halves of one such
 * string, so they share that fallback.
 */
#include "string_table.h"

#include <unordered_map>

#include "framework_ids.h"
#include "translation.h"

namespace {

StringTable g_table = nullptr;

const char* FrameworkString(int id) {
    // Built once, on the first call, so it holds the French sources; translating here would freeze
    // the language of that moment.
    static const std::unordered_map<int, const char*> strings = {
        {AFX_IDS_IDLEMESSAGE, Zelvan::Mark("Prêt")},
        {AFX_IDS_ALLFILTER, Zelvan::Mark("Tous les fichiers (*)")},
        {AFX_IDS_FILE_DRIVE, Zelvan::Mark("Disque")},
        {AFX_IDS_FILE_FOLDER, Zelvan::Mark("Dossier")},
        {AFX_IDS_FILE_LINK, Zelvan::Mark("Raccourci")},
        {AFX_IDS_FILE_UNKNOWN, Zelvan::Mark("Inconnu")},
        {AFX_IDP_FAILED_TO_OPEN_DOC, Zelvan::Mark("L'ouverture du document a échoué.")},
        {AFX_IDP_FAILED_TO_SAVE_DOC, Zelvan::Mark("L'enregistrement du document a échoué.")},
        {AFX_IDP_FAILED_TO_CREATE_DOC, Zelvan::Mark("La création d'un document vide a échoué.")},
        {AFX_IDP_PARSE_INT, Zelvan::Mark("Tapez un nombre entier.")},
        {AFX_IDP_PARSE_REAL, Zelvan::Mark("Tapez un nombre.")},
        {AFX_IDP_PARSE_INT_RANGE, Zelvan::Mark("Tapez un nombre entier compris entre %1 et %2.")},
        {AFX_IDP_PARSE_REAL_RANGE, Zelvan::Mark("Tapez un nombre compris entre %1 et %2.")},
        {AFX_IDP_ARCH_BADINDEX, Zelvan::Mark("Format de fichier inattendu.")},
    };
    auto it = strings.find(id);
    return it == strings.end() ? nullptr : it->second;
}

}  // namespace

void SetStringTable(StringTable table) {
    g_table = table;
}

QString LoadString(int id) {
    QString text = g_table ? g_table(id) : QString();
    // An empty answer counts as no answer, so a program cannot blank out a framework text by
    // returning an empty string for its number.
    if (text.isEmpty())
        text = FrameworkString(id) ? Zelvan::tr(FrameworkString(id)) : QString();
    return text;
}

QString CommandPrompt(int id) {
    // Without a newline the whole string is the prompt, and CommandTooltip returns nothing.
    return LoadString(id).section(QLatin1Char('\n'), 0, 0);
}

QString CommandTooltip(int id) {
    const QString s = LoadString(id);
    const qsizetype newline = s.indexOf(QLatin1Char('\n'));
    // Only the first newline separates: "a\nb\nc" gives the tooltip "b\nc".
    return newline < 0 ? QString() : s.mid(newline + 1);
}
