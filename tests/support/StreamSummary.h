#pragma once

#include "engine/CSourceFacts.h"

#include <QString>

// One readable line for a stream's facts or a chapter, so that a test's expected facts read as
// a list of lines and a difference shows as one: "#1 audio aac 44100Hz 2ch stereo lang=eng
// default", "#0 video h264 320x240 sar1:1 25fps progressive rot0", "chapter 0-1 One".
QString streamSummary(const CStreamFacts& aStream);
QString chapterSummary(const CSourceFacts::Chapter& aChapter);
