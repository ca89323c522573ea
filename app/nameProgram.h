#pragma once

// Names the program to Qt (organisation, name, version), the same way with a window or without.
// Call it right after the application object is built.
void nameProgram();
