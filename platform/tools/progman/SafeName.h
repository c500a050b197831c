// Group and item names come from whichever program talks to the server, so
// they are never used as file names as they stand: a name becomes lower-case
// ASCII letters and digits with one '-' for each run of anything else, cut
// to a bounded length. The result has no '/', no '.', no '_' and never
// starts with '-', so it cannot leave its folder, hide itself or run into
// the '_' that joins a group's name to its items' names.
#pragma once

#include <string>
#include <string_view>

// Never empty: a name with no letter or digit at all (Cyrillic, say, or
// only punctuation) is named by a hash of its bytes instead.
std::string safeFileName(std::string_view name);
