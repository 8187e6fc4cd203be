// The tigafbit module, which the driver loads into the board by name. Once loaded it
// answers one request code, its base OR 4000h, with a subfunction and two values:
//   0  a: magnifier display on (not 0) or off
//   1  a, b: the view's top left corner on the screen
//   2  a, b: horizontal and vertical zoom
//   3  a, b: source columns and rows shown
//   4  start-up: display off; the view's geometry stays as it was
//   5  a, b: where in the view (in source pixels) the cursor's pixel lies
// Its real-time service, which redraws the magnifier as the screen changes, is started
// and stopped through 7E28h with the handle 7E33h gives out.

#include "machine/pc_state.h"

#include <cctype>

namespace machine::tiga {

namespace {

constexpr int16_t moduleRequestBase = 0x0020;
constexpr uint16_t moduleRequestFlag = 0x4000;
constexpr uint16_t realTimeHandle = 0x0001;
// The driver's error codes for a module it cannot load.
constexpr int16_t errorModuleNotFound = -2;
constexpr int16_t errorModuleLoadFailed = -5;

std::string moduleName(const std::string& given) {
    std::string name;
    for (char c : given) {
        name.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    }
    const std::string extension = ".rlm";
    if (name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
        name.resize(name.size() - extension.size());
    }
    return name;
}

} // namespace

int16_t loadModule(const std::string& name) {
    Board& tiga = board();
    if (moduleName(name) != "tigafbit") {
        return errorModuleNotFound;
    }
    if (!tiga.moduleLoadable) {
        return errorModuleLoadFailed;
    }
    tiga.moduleLoaded = true;
    return moduleRequestBase;
}

bool isModuleRequest(uint16_t code) {
    return board().moduleLoaded && code == (uint16_t(moduleRequestBase) | moduleRequestFlag);
}

void moduleRequest(int subfunction, int a, int b) {
    Magnifier& view = board().magnifier;
    switch (subfunction) {
    case 0:
        view.displayOn = a != 0;
        break;
    case 1:
        view.x = a;
        view.y = b;
        break;
    case 2:
        view.zoomX = a;
        view.zoomY = b;
        break;
    case 3:
        view.columns = a;
        view.rows = b;
        break;
    case 4:
        view.displayOn = false;
        break;
    case 5:
        view.centreX = a;
        view.centreY = b;
        break;
    default:
        break;
    }
}

uint16_t realTimeServiceHandle() {
    return board().moduleLoaded ? realTimeHandle : 0;
}

bool setRealTimeService(uint16_t handle, bool running) {
    Board& tiga = board();
    if (!tiga.moduleLoaded || handle != realTimeHandle) {
        return false;
    }
    tiga.realTimeServiceRunning = running;
    return true;
}

} // namespace machine::tiga
