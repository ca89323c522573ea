#pragma once

#include <QCoreApplication>

class CCatalogue;

// "--list-presets": one line a preset, its name, its format and whether the installed encoder
// can use it, or why not; shipped presets first, then the user's.
class CPresetListing
{
    Q_DECLARE_TR_FUNCTIONS(CPresetListing)

public:
    // The exit status, as CConsoleMode's.
    static int print(const CCatalogue& aCatalogue);
};
