#pragma once

#include <string>
#include <vector>

// Reads a command line's arguments from args[first] on, an option with its values or a
// positional argument at a time, up to the first problem (in the message language).
class OptionReader {
  public:
    OptionReader(const std::vector<std::string>& args, size_t first) : m_args(args), m_i(first) {}

    // Moves to the next argument: false past the last one or after a problem.
    bool Next();
    // The option (or positional argument) Next moved to.
    const std::string& Arg() const { return m_args[m_option]; }
    bool Is(const char* option) const { return Arg() == option; }

    // Takes the value after the option into text; false when there is none, the problem
    // being "OPTION attend WHAT.".
    bool Value(const char* what, std::string& text);
    // Takes the whole number from low to high after the option into n.
    bool Number(const char* what, int low, int high, int& n);
    // Takes an argument no option knows: an unknown option when it starts with '-', a
    // positional argument otherwise.
    void Other();
    // Stops at problem, unless it is empty.
    void Report(std::string problem);

    // For readers of their own of the same arguments: the index of the option, to leave on
    // the last value they take.
    size_t& Index() { return m_i; }

    const std::vector<std::string>& Positional() const { return m_positional; }
    // The first problem, or an empty text.
    const std::string& Problem() const { return m_problem; }

  private:
    const std::vector<std::string>& m_args;
    size_t m_i;  // the last argument taken
    size_t m_option = 0;
    bool m_bStarted = false;
    std::vector<std::string> m_positional;
    std::string m_problem;
};
