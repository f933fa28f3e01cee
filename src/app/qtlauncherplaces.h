#pragma once
#include <QString>
#include <optional>

namespace melvora {

// Where a pupil's launcher goes and what it starts.
struct LauncherPlaces {
    QString program;                 // the program to start for a try and in a launcher, by its full path
    QString icon;                    // a launcher's icon: a theme's name or a file
    QString applications;            // where launchers go, for the menu
    std::optional<QString> desktop;  // the desktop, if there is one
};

// This user's places and this program's, from the environment: the program
// in use (installed, or the build's), the menu's folder, and the desktop.
LauncherPlaces launcherPlacesHere();

}  // namespace melvora
