#include "FileTypes.h"

namespace FileTypes {

std::shared_ptr<fw::FileType> pText;
std::shared_ptr<fw::FileType> pPict;
std::shared_ptr<fw::FileType> pSound;
std::vector<std::shared_ptr<fw::FileType>> pAllFileTypes;

std::shared_ptr<fw::FileType> Text() { return pText; }
std::shared_ptr<fw::FileType> Pict() { return pPict; }
std::shared_ptr<fw::FileType> Sound() { return pSound; }

namespace {

struct TypeRecord {
  const char* name;
  const char* extensions;
  const char* macType;
  const char* macCreator;
};

void Build(std::shared_ptr<fw::FileType>& property, std::shared_ptr<fw::FileType> (*accessor)(),
           const TypeRecord& record) {
  property = std::make_shared<fw::FileType>();
  property->Name = record.name;
  property->Extensions = record.extensions;
  property->MacType = record.macType;
  property->MacCreator = record.macCreator;
  property->MimeType = "";
  property->Imported = true;
  property->ConformsTo = "";
  pAllFileTypes.push_back(property);
  accessor()->ToString();  // registers it
}

}  // namespace

void _Initialize() {
  Build(pText, &Text, {"text", ".tex", "TEXT", "R*ch"});
  Build(pPict, &Pict, {"image/png", ".png", "PNGf", ""});
  Build(pSound, &Sound, {"sound/aiff", ".aiff", "", ""});
}

}  // namespace FileTypes
