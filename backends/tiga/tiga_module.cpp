// The tigafbit module: the extended primitives that the driver loads into the board,
// whose real-time magnifier runs on the board by itself.
#include "backends/tiga/tiga_backend.h"

#include <cstdio>

#include "backends/tiga/tiga_state.h"

namespace tiga {

namespace {

// The module's one request code: the base its loading returned, with this bit set.
constexpr uint16_t moduleRequestBit = 0x4000;
// Arguments of 7E28h around the start or stop flag.
constexpr int16_t realTimeServiceKind = 10;

enum : int16_t { subfunctionDisplay = 0, subfunctionStartUp = 4 };

} // namespace

void moduleRequest(int16_t subfunction, int16_t a, int16_t b) {
    // Without the module the board has nobody to take the request.
    if (!tigaState.moduleLoaded) {
        return;
    }
    TypedRequest(uint16_t(tigaState.moduleBase | moduleRequestBit))
        .immediate16(subfunction)
        .immediate16(a)
        .immediate16(b)
        .send(entryTypedRequest);
}

void startRealTimeService(bool start) {
    TypedRequest(codeRealTimeService)
        .immediate16(realTimeServiceKind)
        .immediate16(tigaState.serviceValue)
        .immediate16(start ? 1 : 0)
        .signed16(-1)
        .send(entryTypedLongReply);
}

bool loadModule() {
    std::printf("Loading [%s.rlm]... ", moduleName);
    const int16_t result =
        int16_t(callEntry(entryLoadModule, {pc::farBuffer(const_cast<char*>(moduleName))}));
    if (result < 0) {
        tigaState.moduleLoaded = false;
        std::printf("\n  Error [%d] loading '%s.rlm'\n", result, moduleName);
        return false;
    }
    tigaState.moduleBase = result;
    tigaState.moduleLoaded = true;
    uint16_t reply = 0;
    TypedRequest(codeServiceValue)
        .immediate16(1)
        .reply(&reply, sizeof reply)
        .send(entryTypedBufferReply);
    tigaState.serviceValue = int16_t(reply);
    fbitSet(subfunctionStartUp, 0, 0);
    fbitSet(subfunctionDisplay, 0, 0);
    startRealTimeService(true);
    return true;
}

} // namespace tiga

void fbitSet(int16_t subfunction, int16_t a, int16_t b) {
    if (subfunction == tiga::subfunctionDisplay) {
        tiga::tigaState.magnifierValue = a;
    }
    tiga::moduleRequest(subfunction, a, b);
}
