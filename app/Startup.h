#pragma once
// The life of the program: start-up in its fixed order, the event loop, and the way out.

// Runs the whole life of the program and answers the process's exit status.
int ProgramMain(int& argc, char** argv);

void _Main();
void _EarlyStartup();
void _InitFileTypes();
void _NewAppInstance();
void _ApplicationAddMenuHandlers();
void _LateStartup();
void _MakeDefaultView();
