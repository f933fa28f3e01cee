#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "record/recordreport.h"

namespace melvora::record {

// The report's figures made as the records are read, one at a time, in each
// file's order: what it keeps grows with the pupils, days and runs reported
// and the distinct seconds, and by a few words a question for the
// objectives, which are judged in time order across every machine's file
// once all are read (never the answers' lines themselves). A run (one pupil, one
// machine, one start of the program) is read whole from its own file, so
// each answer is complete (its help reply, its try) once the run's next
// check, its window's closing or the end of its file has come.
class ReportBuilder {
public:
    // `checkDays` (YYYY-MM-DD): the days each objective's state is told as of.
    explicit ReportBuilder(Filter filter, std::vector<std::string> checkDays = {});
    // Whether a record can matter at all: another pupil's cannot.
    bool wanted(const StoredRecord& r) const;
    void add(const StoredRecord& r);
    void endOfFile();                   // the runs read so far are whole
    std::vector<PupilReport> finish();  // one per pupil, in the pupils' alphabetical order
    // Instead of finish(): each pupil's questions as the objectives read them.
    std::map<std::string, std::vector<WorkedQuestion>> finishQuestions();

private:
    using Run = std::tuple<std::string, std::string, std::string>;
    struct Question {
        bool open = false;
        int exercise = 0;
        int operation = 0;
        int firstExercise = 0;
        int denominator = 0;
        Ending ending = Ending::Open;
        std::string asked;
        std::string time;  // of its first check
        unsigned ways = 0;
        bool voice = false;
        int paceMs = 0;
        int layout = 0;
    };
    struct RunState {
        bool pending = false;  // `last` is an answer still waiting for its help reply
        Answer last;
        int attempts = 0;
        Question question;
    };
    // Seconds in tenths, as the record keeps them: the median from counts.
    using Seconds = std::map<std::int64_t, std::int64_t>;

    void settle(RunState& run);  // the run's last answer is whole
    void count(const Answer& a, RunState& run);
    void closeQuestion(const std::string& pupil, Question& q);

    Filter filter_;
    std::vector<std::string> checkDays_;
    std::map<std::string, std::vector<WorkedQuestion>> worked_;
    std::map<Run, RunState> runs_;
    std::map<std::string, PupilReport> reports_;
    std::map<std::string, Seconds> seconds_;
    std::map<std::pair<std::string, std::string>, Seconds> daySeconds_;
    std::map<std::string, std::map<std::string, DayFigures>> days_;
};

// The median of counted tenths of a second, in seconds; 0 for none.
double medianOf(const std::map<std::int64_t, std::int64_t>& tenths);

}  // namespace melvora::record
