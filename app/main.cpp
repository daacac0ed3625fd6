#include "Startup.h"
#include "framework/ProcessMemory.h"

int main(int argc, char** argv) {
  fw::_RuntimeSetUpProcessMemory();
  return ProgramMain(argc, argv);
}
