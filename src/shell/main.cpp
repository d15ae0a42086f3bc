/*
 * Hands control to the framework, whose result becomes the exit status.
 */
#include "Application.h"
#include "Startup.h"

int main(int argc, char** argv) { return RunApplication(argc, argv, &Startup); }
