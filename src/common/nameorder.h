#pragma once
#include <string>
#include <string_view>

// The order of pupils' names, as a teacher sorts a class list: letters
// before case and accents (Anna, D'Angelo, Đorđe, Émile, Nicolò, Ugo, Zoë),
// apostrophes left out, a hyphen as a blank. Every list of names the program
// shows or prints ("Chi sei?", the teacher's window, --impostazioni, the
// report's pages) is in this order.
namespace melvora::names {

// The name's letters for ordering: the Latin letters (Latin-1, Latin
// Extended-A, the Romanian and Vietnamese ones) as their plain lower-case
// letters ("Đ" as "d", "ß" as "ss", "Æ" as "ae"), combining accents and
// apostrophes left out. Letters of other scripts stay as they are, after
// the Latin ones.
std::string collationKey(std::string_view name);

// Whether `a` comes before `b`: by their keys, then, for names with the same
// key ("Emile", "Émile"), the plain one first.
bool comesBefore(std::string_view a, std::string_view b);

}  // namespace melvora::names
