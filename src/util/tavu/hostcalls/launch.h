// Starts the layer on the headless host the way the host does: scene roots and
// prefab catalogue, the start-up module, every other module, main, then the
// first scene. Shutdown undoes it all, so a test can launch again.
#pragma once

#include <string>

namespace layer {

struct LaunchOptions {
    std::string dataRoot;   // holds Doc/excel/
    std::string prefabDir;  // res/prefabs
    std::string firstScene = "LoginController";
    bool openFirstScene = true;
    // The prefab catalogue loaded already stays as it is, prefabDir unread:
    // for a caller that launches again and again on one catalogue.
    bool keepCatalogue = false;
};

void Launch(const LaunchOptions& options);

struct ShutdownOptions {
    bool keepCatalogue = false;  // left loaded for the next launch
};
void Shutdown(const ShutdownOptions& options = {});

}  // namespace layer
