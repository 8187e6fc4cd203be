// What the real-time magnifier items and the fatbit sizes hand to a TIGA board's
// magnifier module, watched through a module that records its requests.
#include "edit/fatbits_settings.h"
#include "edit/realtime_magnifier.h"
#include "gfx/graphics_driver.h"
#include "ui/edit_commands.h"
#include "ui/menu.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Request = std::array<int, 3>; // subfunction, a, b
std::vector<Request> requests;

void recordRequest(int16_t subfunction, int16_t a, int16_t b) {
    requests.push_back({subfunction, a, b});
}

class RealTimeMagnifierTest : public ::testing::Test {
  protected:
    int16_t savedDeviceKind = deviceKind;

    void SetUp() override {
        prepareFatbitsEditor();
        deviceKind = DeviceTiga;
        magnifierRequest = recordRequest;
        requests.clear();
    }
    void TearDown() override {
        deviceKind = savedDeviceKind;
        magnifierRequest = nullptr;
        prepareFatbitsEditor();
    }
};

MenuItem item(int16_t value) {
    return MenuItem{value, ItemSwitch, 0, 1, "", nullptr, 0, 0, 0, 0, 0};
}

TEST_F(RealTimeMagnifierTest, RequestsInTheModulesOrder) {
    // The magnifier's box (10, 20, 200, 100) at zoom 64 shows 3 x 1 source pixels,
    // centred at (1, 0): divisions truncate.
    magnifierSettings.magnifierBox = Rect16{10, 20, 200, 100};
    MenuItem size64 = item(64), onOff = item(1), reset = item(3);

    setFatbitSizeItem(&size64);
    EXPECT_EQ(requests, (std::vector<Request>{{2, 64, 64}, {3, 3, 1}, {5, 1, 0}}));
    EXPECT_EQ(fatbitsSettings.fatbitSize, 64);
    EXPECT_EQ(fatbitsSettings.cellsPerSide, 4);

    requests.clear();
    EXPECT_EQ(realTimeFatbitsItem(&onOff), 1);
    EXPECT_EQ(onOff.checked, 1);
    EXPECT_EQ(requests,
              (std::vector<Request>{{2, 64, 64}, {1, 10, 20}, {3, 3, 1}, {5, 1, 0}, {0, 1, 0}}));

    // Reset: the start box and zoom, the view off first; the switch stays as it was.
    requests.clear();
    EXPECT_EQ(resetRealTimeFatbitsItem(&reset), 1);
    EXPECT_EQ(requests, (std::vector<Request>{
                            {0, 0, 0}, {2, 16, 16}, {1, 0, 0}, {3, 16, 16}, {5, 8, 8}, {0, 1, 0}}));

    requests.clear();
    realTimeFatbitsItem(&onOff);
    EXPECT_EQ(onOff.checked, 0);
    EXPECT_EQ(requests.back(), (Request{0, 0, 0}));
}

TEST_F(RealTimeMagnifierTest, OtherDisplaysSendNothingWhenTheSizeChanges) {
    deviceKind = DeviceVesa;
    MenuItem size2 = item(2);
    setFatbitSizeItem(&size2);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(size2.checked, 1);
    EXPECT_EQ(fatbitsSettings.cellsPerSide, 128);
    EXPECT_EQ(magnifierSettings.magnifierZoom, 16);
}

} // namespace
