#pragma once
#include <string>

namespace melvora::record {

// The modes of what the program makes inside a folder. A class folder kept
// by its group (setgid, as the README sets it up: every teacher of the
// group adds and changes pupils) gets folders 2770 and files 0660; any
// other folder gets folders 0750 and files 0640, readable by the owner's
// group and by nobody else. Never readable by others, whatever the umask:
// whoever makes a file or a folder sets its mode to these after making it.
struct Modes {
    unsigned folder = 0750;
    unsigned file = 0640;
};
Modes folderModes(const std::string& folder);

// Sets these modes on a folder or an open file just made in `folder`, past
// the umask. 0 or the errno.
int setFolderMode(const std::string& path, const Modes& modes);
int setFileMode(int fd, const Modes& modes);

}  // namespace melvora::record
