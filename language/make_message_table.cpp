// Writes the English translations of the context "Messages" of a Qt Linguist catalogue as a
// C++ table: make_message_table CATALOGUE.ts OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The text between <tag> (or <tag attributes>) and </tag> from position at on; empty and at
// moved to the end when there is none.
std::string Element(const std::string& xml, const std::string& tag, size_t& at) {
    // The tag is left open on the right so that one with attributes is found too.
    const size_t open = xml.find("<" + tag, at);
    const size_t close = xml.find("</" + tag + ">", open);
    if (open == std::string::npos || close == std::string::npos) {
        at = std::string::npos;
        return {};
    }
    const size_t start = xml.find('>', open) + 1;
    // The closing tag has three characters besides its name: for "name", </name> is 7 long, and at
    // lands just after it.
    at = close + tag.size() + 3;
    return xml.substr(start, close - start);
}

// Decodes each entity once and moves past it, so a decoded & never starts another entity:
// "&amp;lt;" gives & at i = 0, goes on at i = 5 and copies "lt;", ending as "&lt;" and not "<".
// Other text, numeric references included, is copied as it stands.
std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, char> entities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            const std::string name = entity;
            if (text.compare(i, name.size(), name) == 0) {
                out += character;
                i += name.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

// Quotes, backslashes and newlines would end or break the C++ literal, so they are escaped; other
// bytes pass through unchanged.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Usage: make_message_table CATALOGUE.ts OUTPUT.cpp\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream catalogue;
    catalogue << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "make_message_table: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string xml = catalogue.str();
    std::ostringstream table;
    size_t count = 0;
    // Element moves at past each context and sets it to npos when none is left, which ends the
    // loop, also through the continue below.
    for (size_t at = 0; at != std::string::npos;) {
        const std::string context = Element(xml, "context", at);
        size_t inner = 0;
        if (at == std::string::npos || Element(context, "name", inner) != "Messages")
            continue;
        // inner already stands after the context's name, and each call takes the next message from
        // there.
        while (inner != std::string::npos) {
            const std::string message = Element(context, "message", inner);
            if (inner == std::string::npos)
                break;
            // field runs on from the source to the translation, so the source must come first in a
            // message. Without one, field is npos, the translation comes back empty and no row is
            // written.
            size_t field = 0;
            const std::string french = Unescaped(Element(message, "source", field));
            const std::string english = Unescaped(Element(message, "translation", field));
            // An untranslated message gets no row, and Messages::tr then falls back to the French.
            if (!english.empty()) {
                table << "    {" << Literal(french) << ", " << Literal(english) << "},\n";
                ++count;
            }
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    // The included header declares both constants extern, which gives these const definitions
    // external linkage. The null row keeps the array from being empty when nothing is translated;
    // count leaves it out, so lookups never reach it.
    out << "// Generated from " << argv[1] << " by make_message_table.\n"
        << "#include \"english_messages.h\"\n\n"
        << "const MessageTranslation kEnglishMessages[] = {\n"
        << table.str() << "    {nullptr, nullptr},\n};\n"
        << "const std::size_t kEnglishMessageCount = " << count << ";\n";
    return out ? 0 : 1;
}
