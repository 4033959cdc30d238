#pragma once
// The skills dialog: the eight skill counts.
#include <cstdint>
#include <vector>

void EditSkills();
// The skill-picture block of the data file (255 transparent); false (and
// all transparent) when the file is missing or holds less than the whole block.
bool ReadSkillPictures(std::vector<uint8_t> &block);
