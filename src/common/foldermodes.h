#pragma once
#include <string>
#include <string_view>

// The modes of what the program makes in a class folder. A folder kept by
// its group (group-owned, setgid and open to the group, as the README sets
// one up with chmod 2770) is shared by every teacher of the group: what the
// program makes there is the group's to change too. Anywhere else it is the
// owner's, readable by the group. Nothing is ever readable by others.
namespace melvora {

struct FolderModes {
    unsigned folder = 0750;  // a folder made inside
    unsigned file = 0640;    // a file made inside
    bool group = false;      // the folder is kept by its group
};

// What the program makes inside `folder`: 2770 and 0660 in a group's
// folder, else 0750 and 0640. A folder that is not there yet takes the modes
// of the nearest folder above it that is.
FolderModes folderModes(std::string_view folder);
unsigned fileMode(std::string_view folder);

// The folder a path lies in ("." for a bare name).
std::string folderOfPath(std::string_view path);

// Makes `folder` if missing, in the modes of the folder it is made in; a
// folder of ours already there in a group's folder, in the modes an older
// copy of the program gave it (2750, 0750), is opened to the group. Returns
// 0 or the system's error.
int makeFolderIn(const std::string& folder);

// Gives a file the modes of the folder it lies in (a report, an export);
// returns 0 or the system's error.
int keepPrivate(const std::string& path);

// While it lives, files made by this process (by a library that takes the
// process's umask) get no more than the modes of `folder`'s files.
class FileModesFor {
public:
    explicit FileModesFor(std::string_view folder);
    ~FileModesFor();
    FileModesFor(const FileModesFor&) = delete;
    FileModesFor& operator=(const FileModesFor&) = delete;

private:
    unsigned before_;
};

}  // namespace melvora
