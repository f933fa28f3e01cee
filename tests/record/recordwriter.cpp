// Writes records as fast as it can, as a pupil's answers would be, and
// prints each one's number once keep has returned with it on the disk: what
// a killed writer printed is what its pupil saw. Usage:
//   recordwriter FOLDER PUPIL MACHINE COUNT TAG [WAITING]
// With a waiting folder, as the program keeps its lessons: each keep waits
// about a frame, and every answer is printed as keep returns, as the window
// shows its outcome then, on the class folder's disk or not.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "record/filerecord.h"
#include "record/storedrecord.h"

int main(int argc, char* argv[]) {
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: recordwriter FOLDER PUPIL MACHINE COUNT TAG [WAITING]\n");
        return 2;
    }
    using namespace melvora;
    // Each answer is waited for as long as a slow disk may take: what is
    // reported is on the disk.
    record::FileRecord::Setup setup;
    setup.waitMs = 5000;
    const bool asTheProgram = argc == 7;
    if (asTheProgram) {
        setup.waitMs = 16;
        setup.waitingFolder = argv[6];
    }
    record::FileRecord store(argv[1], argv[2], argv[3], nullptr, setup);
    const long count = std::strtol(argv[4], nullptr, 10);
    for (long i = 1; i <= count; ++i) {
        record::StoredRecord r;
        r.time = record::isoTimeNow();
        r.pupil = argv[2];
        r.machine = argv[3];
        r.session = argv[5];
        r.event.kind = RecordEvent::Kind::Check;
        r.event.exercise = 2;
        r.event.operation = static_cast<int>(i);
        r.event.asked = std::string(argv[5]) + "-" + std::to_string(i);
        r.event.answer = "3/5";
        r.event.seconds = 1.5;
        r.event.ways = ways::keyboard;
        if (!store.keepLine(record::formatLine(r)) && !asTheProgram) continue;
        const std::string reported = std::to_string(i) + "\n";
        if (::write(1, reported.data(), reported.size()) != static_cast<ssize_t>(reported.size())) return 1;
    }
    return 0;
}
