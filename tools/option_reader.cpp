/*
 * Walks the arguments with two positions: m_option stays on the option so that messages can name
 * it, while m_i moves over its values.
 */
#include "option_reader.h"

#include "language.h"
#include "message_format.h"
#include "parse_number.h"

bool OptionReader::Next() {
    // The first call must not advance, or args[first] would be skipped.
    if (m_bStarted)
        ++m_i;
    m_bStarted = true;
    m_option = m_i;
    return m_problem.empty() && m_i < m_args.size();
}

bool OptionReader::Value(const char* what, std::string& text) {
    if (m_i + 1 >= m_args.size()) {
        Report(Messages::Format(Messages::tr("%1 attend %2."), {Arg(), what}));
        return false;
    }
    text = m_args[++m_i];
    return true;
}

bool OptionReader::Number(const char* what, int low, int high, int& n) {
    std::string text;
    if (!Value(what, text))
        return false;
    if (!ParseWholeNumber(text, n) || n < low || n > high) {
        // n may already hold the refused value here, so callers must heed the result or Problem().
        Report(Messages::Format(Messages::tr("%1 attend %2 de %3 à %4, pas « %5 »."),
                                {Arg(), what, std::to_string(low), std::to_string(high), text}));
        return false;
    }
    return true;
}

void OptionReader::Other() {
    // A lone "-" counts as positional.
    if (Arg().size() > 1 && Arg()[0] == '-')
        Report(Messages::Format(Messages::tr("Option inconnue : %1"), {Arg()}));
    else
        m_positional.push_back(Arg());
}

void OptionReader::Report(std::string problem) {
    // Later problems do not replace the first.
    if (m_problem.empty())
        m_problem = std::move(problem);
}
