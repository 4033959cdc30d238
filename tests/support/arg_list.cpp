/*
 * Builds a main()-style argv whose pointers point into its own stored strings.
 */
#include "support/arg_list.h"

#include <utility>

ArgList::ArgList(std::vector<std::string> words) : words_(std::move(words)) {
    for (std::string &w : words_)
        pointers_.push_back(w.data());
    pointers_.push_back(nullptr);
}
