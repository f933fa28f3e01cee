#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace melvora::record {

// Which file a name or an open file is: two names lead to the same file
// when their device and inode are the same.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// The few file operations the record's writer makes, so that a test can put
// a disk that cuts writes short, fails, or stops answering in its place.
// Every call returns 0 or a positive errno unless said otherwise.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    // One folder, made readable by its owner and group only; an existing
    // folder is fine.
    virtual int makeFolder(const std::string& path) = 0;
    virtual int identify(const std::string& path, FileId& id, bool& isFolder) = 0;
    // Opens for appending, making the file (owner and group only) when
    // `create`; `made` says whether it was made now.
    virtual int open(const std::string& path, bool create, int& fd, bool& made) = 0;
    virtual int identifyOpen(int fd, FileId& id, std::int64_t& size) = 0;
    // Bytes read, or minus the errno.
    virtual long readAt(int fd, std::int64_t at, char* into, std::size_t count) = 0;
    // Bytes written, or minus the errno.
    virtual long write(int fd, std::string_view bytes) = 0;
    virtual int sync(int fd) = 0;
    virtual void syncFolder(const std::string& path) = 0;
    virtual void close(int fd) = 0;
    virtual int remove(const std::string& path) = 0;
    // Gives the file at `from` the name `to` at once, in place of any file
    // there.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // The names of the plain files in a folder.
    virtual std::vector<std::string> files(const std::string& folder) = 0;
};

// The machine's own files.
FileLayer& machineFiles();

// Every whole line of an open file, line feeds left out; a last line not
// ended is left out too. False when the file cannot be read.
bool readLines(FileLayer& files, int fd, std::vector<std::string>& lines);

// mkdir -p, each folder made for its owner and group. 0 or the errno.
int makeFolders(FileLayer& files, const std::string& folder);

// Appends to `fd` every line of `lines` the file does not hold yet (a line
// there twice stands for two of them), each whole, and flushes it to the
// disk. `added` says how many. 0 or the errno.
int appendMissing(FileLayer& files, int fd, const std::vector<std::string>& lines, std::size_t& added);

// What went wrong, as the teacher reads it, in words.
std::string errorText(int error);

}  // namespace melvora::record
