#include "option_reader.h"

#include "language.h"
#include "message_format.h"
#include "parse_number.h"

std::string ReadOptions(const std::vector<std::string>& args, size_t first,
                        std::vector<std::string>& positional,
                        const std::function<bool(size_t& i, std::string& problem)>& take) {
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string problem;
        if (take(i, problem)) {
            if (!problem.empty())
                return problem;
        } else if (a.size() > 1 && a[0] == '-') {
            return Messages::Format(Messages::tr("Option inconnue : %1"), {a});
        } else {
            positional.push_back(a);
        }
    }
    return "";
}

std::string TakeValue(const std::vector<std::string>& args, size_t& i, const char* what,
                      std::string& text) {
    if (i + 1 >= args.size())
        return Messages::Format(Messages::tr("%1 attend %2."), {args[i], what});
    text = args[++i];
    return "";
}

std::string TakeNumber(const std::vector<std::string>& args, size_t& i, const char* what, int low,
                       int high, int& n) {
    std::string text;
    if (std::string problem = TakeValue(args, i, what, text); !problem.empty())
        return problem;
    if (!ParseWholeNumber(text, n) || n < low || n > high) {
        return Messages::Format(
            Messages::tr("%1 attend %2 de %3 à %4, pas « %5 »."),
            {args[i - 1], what, std::to_string(low), std::to_string(high), text});
    }
    return "";
}
