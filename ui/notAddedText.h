#pragma once

#include <QString>

class CLeftOutFiles;

// How many names a notice lists of each kind before it counts the rest.
constexpr int kNamedLeftOutFiles = 3;

// The heading and the text of the notice about files a listing left out, naming the first few of
// each kind, then "and N more": those that do not exist apart from those that are not media files.
QString notAddedHeading(const CLeftOutFiles& aLeftOut);
QString notAddedText(const CLeftOutFiles& aLeftOut);
