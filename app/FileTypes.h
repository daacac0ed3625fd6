#pragma once
// The program's three file types, built and registered at start-up.
#include <memory>
#include <vector>

#include "framework/FileType.h"

namespace FileTypes {

extern std::shared_ptr<fw::FileType> pText;
extern std::shared_ptr<fw::FileType> pPict;
extern std::shared_ptr<fw::FileType> pSound;
extern std::vector<std::shared_ptr<fw::FileType>> pAllFileTypes;

std::shared_ptr<fw::FileType> Text();
std::shared_ptr<fw::FileType> Pict();
std::shared_ptr<fw::FileType> Sound();

void _Initialize();

}  // namespace FileTypes
