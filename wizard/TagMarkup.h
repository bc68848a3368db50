#pragma once

class CTmPrivProfile;

// Turns [Template Tags] (tags in double square brackets, in pieces) into the
// numbered tag list [Tags]. False on a markup error: the tags written so far
// stay and [Tags] "Num" stays 0.
bool ConvertTagMarkup(CTmPrivProfile& commandFile);
