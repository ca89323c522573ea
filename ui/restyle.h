#pragma once

class QWidget;

// Sets apStyleSheet anew: a look that depends on a state selector ("enabled", "pressed") is only
// re-evaluated when the sheet is set again.
void restyle(QWidget* apWidget, const char* apStyleSheet);
