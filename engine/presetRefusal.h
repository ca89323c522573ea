#pragma once

#include <QString>

class CCatalogue;
class CEncoderCapabilities;
class CPreset;

// Why aPreset cannot be used with the installed encoder: its format cannot be written, or an
// encoder it is about is missing. Empty when it can, or while nothing is known of the encoder.
QString presetRefusal(const CPreset& aPreset, const CCatalogue& aCatalogue,
                      const CEncoderCapabilities& aCapabilities);
