#pragma once
#include <optional>
#include <string>
#include <string_view>

// A profile's text changed one choice at a time. Two teachers of one class
// may change the same pupil's profile from two machines: each save writes
// only the choice that was changed, over the text on the disk at that
// moment, so that what the other wrote in between stays.
namespace melvora::profiles {

// `text` with the choice `key` set to `value` (one line "key=value", where
// the first line of that key was, every other line of it taken out), or
// with every line of that key taken out when `value` is nothing. Lines of
// other keys, comments, blank lines and other sections stay as they are.
// Keys are compared as the settings files read them: in any case, blanks
// around them ignored, in [General], [Generale] or before any section.
std::string withValue(std::string_view text, std::string_view key, std::optional<std::string_view> value);

// The value of the first line of `key` in the text's general section, as
// written (blanks around it taken off); nothing when there is none.
std::optional<std::string> valueIn(std::string_view text, std::string_view key);

}  // namespace melvora::profiles
