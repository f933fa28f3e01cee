/*
 * Turns the pupils' reports into the table a window can show, as plain text, colours and flags.
 * readClassGlance reads the reports of a folder and hands them to classGlanceOf, which joins them
 * with the given names, has rowOf make a row for each name, and then orders the rows and words the
 * summary. Nothing is kept between calls.
 */
#include "app/classview.h"

#include <algorithm>
#include <map>

namespace melvora {

using record::ObjectiveState;

namespace {

ClassRow rowOf(const std::string& pupil, const record::PupilReport* report) {
    ClassRow row;
    row.pupil = pupil;
    row.lastDay = report && !report->perDay.empty() ? record::italianDay(report->perDay.back().day) : "mai";
    // Without a report the objectives are judged from no answers at all, so a pupil who never
    // practised still gets cells and the row is not left empty.
    std::vector<record::ObjectiveReport> objectives =
        report ? report->objectives : record::judgeObjectives({});
    for (const record::ObjectiveReport& o : objectives) {
        ClassCell cell;
        cell.state = o.progress.state;
        cell.text = record::stateText(cell.state);
        cell.colour = record::stateColour(cell.state);
        cell.spokenName = pupil + ", " + record::objectiveName(o.objective) + ": " + cell.text;
        if (cell.state == ObjectiveState::Reached)
            cell.spokenName += " il " + record::italianDay(o.progress.reachedOn);
        row.needsHelp = row.needsHelp || cell.state == ObjectiveState::NeedsHelp;
        row.cells.push_back(std::move(cell));
    }
    return row;
}

}  // namespace

ClassGlance classGlanceOf(const std::vector<record::PupilReport>& reports,
                          const std::vector<std::string>& pupils) {
    ClassGlance g;
    for (const record::Objective& o : record::allObjectives())
        g.objectives.push_back(record::objectiveName(o));
    // The map sorts by name and holds one entry for each. It keeps pointers into `reports`, which
    // must stay unchanged until the rows are made; of two reports with one name, the later counts.
    std::map<std::string, const record::PupilReport*> byName;
    for (const record::PupilReport& r : reports) byName[r.pupil] = &r;
    for (const std::string& p : pupils)
        if (!byName.count(p)) byName[p] = nullptr;
    for (const auto& [name, report] : byName) g.rows.push_back(rowOf(name, report));
    // The sort must be stable: it only brings the pupils to help forward, and the order by name
    // from the map has to survive within both groups.
    std::stable_sort(g.rows.begin(), g.rows.end(),
                     [](const ClassRow& a, const ClassRow& b) { return a.needsHelp && !b.needsHelp; });
    const auto helped =
        std::count_if(g.rows.begin(), g.rows.end(), [](const ClassRow& r) { return r.needsHelp; });
    g.summary = std::to_string(g.rows.size()) + (g.rows.size() == 1 ? " alunno" : " alunni");
    if (helped > 0)
        g.summary += ", " + std::to_string(helped) + (helped == 1 ? " da aiutare" : " da aiutare");
    return g;
}

ClassGlance readClassGlance(const std::string& classFolder, const std::vector<std::string>& pupils,
                            std::vector<std::string>& problems) {
    return classGlanceOf(record::reportsOfFolder(classFolder, {}, problems), pupils);
}

}  // namespace melvora
