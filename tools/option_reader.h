#pragma once

#include <functional>
#include <string>
#include <vector>

// Reads the options of args from args[first] on. Each argument goes to take, which returns
// false for one it does not know and otherwise leaves i on the last value it used, problem
// telling why they are refused, if they are. An argument take does not know is an unknown
// option when it starts with '-', a positional argument otherwise. Returns the first problem
// (in the message language), or an empty text.
std::string ReadOptions(const std::vector<std::string>& args, size_t first,
                        std::vector<std::string>& positional,
                        const std::function<bool(size_t& i, std::string& problem)>& take);

// Takes the value after the option args[i] into text, leaving i on it; returns
// "OPTION attend WHAT." when there is none, or an empty text.
std::string TakeValue(const std::vector<std::string>& args, size_t& i, const char* what,
                      std::string& text);
// Takes the whole number from low to high after the option args[i] into n, as TakeValue.
std::string TakeNumber(const std::vector<std::string>& args, size_t& i, const char* what, int low,
                       int high, int& n);
