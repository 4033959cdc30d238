#pragma once
// An argument list as main() receives it, for calling the program's entry
// points and exec in-process.
#include <string>
#include <vector>

class ArgList {
  public:
    // argv[0] is first, then the rest; Argv() ends with a null pointer.
    explicit ArgList(std::vector<std::string> words);
    ArgList(const ArgList &) = delete;
    ArgList &operator=(const ArgList &) = delete;

    int Argc() const { return static_cast<int>(words_.size()); }
    char **Argv() { return pointers_.data(); }

  private:
    std::vector<std::string> words_;
    std::vector<char *> pointers_;
};
