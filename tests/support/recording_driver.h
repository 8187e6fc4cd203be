// A driver table that writes down the drawing calls the program makes, in order, and
// hands each on to the table it wraps: what the VESA back-end leaves undrawn (circles,
// ellipses, seed fill, stretched copies) is checked by the calls that reach it.
#pragma once

#include "gfx/graphics_driver.h"

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

// The lambdas below capture nothing, so the wrapped table and the log are reached through static
// accessors that every instance shares.
class RecordingDriver {
  public:
    // Wraps the table in force until destruction.
    RecordingDriver() {
        // The table in force is copied before any slot is replaced, so each recording slot
        // forwards to the original function; the destructor copies it back. The log is emptied so
        // a new recorder starts from no calls.
        wrapped() = *graphicsDriver;
        calls().clear();
        // Only the slots assigned below are recorded; every other slot keeps the wrapped
        // back-end's function.
        GraphicsDriver& table = *graphicsDriver;
        // Each slot notes the call before forwarding it, so the log holds it even when the
        // back-end draws nothing; drawLine(1, 2, 3, 4) is noted as "drawLine 1 2 3 4".
        table.drawLine = [](int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
            note("drawLine", {x0, y0, x1, y1});
            wrapped().drawLine(x0, y0, x1, y1);
        };
        table.frameRect = [](int16_t x, int16_t y, int16_t width, int16_t height) {
            note("frameRect", {x, y, width, height});
            wrapped().frameRect(x, y, width, height);
        };
        table.frameCircle = [](int16_t x, int16_t y, int16_t radius) {
            note("frameCircle", {x, y, radius});
            wrapped().frameCircle(x, y, radius);
        };
        table.frameEllipse = [](int16_t x, int16_t y, int16_t radiusX, int16_t radiusY) {
            note("frameEllipse", {x, y, radiusX, radiusY});
            wrapped().frameEllipse(x, y, radiusX, radiusY);
        };
        table.plotPixel = [](int16_t x, int16_t y) {
            note("plotPixel", {x, y});
            wrapped().plotPixel(x, y);
        };
        table.stretchRect = [](int16_t sx, int16_t sy, int16_t sw, int16_t sh, int16_t tx,
                               int16_t ty, int16_t tw, int16_t th) {
            note("stretchRect", {sx, sy, sw, sh, tx, ty, tw, th});
            wrapped().stretchRect(sx, sy, sw, sh, tx, ty, tw, th);
        };
        // The last argument is noted in its place after tx, in the order the slot receives it.
        table.copyRect = [](int16_t sx, int16_t sy, int16_t width, int16_t height, int16_t tx,
                            int16_t bottom) {
            note("copyRect", {sx, sy, width, height, tx, bottom});
            wrapped().copyRect(sx, sy, width, height, tx, bottom);
        };
        table.clearScreen = [](int16_t colour) {
            note("clearScreen", {colour});
            wrapped().clearScreen(colour);
        };
        table.fillRect = [](int16_t x, int16_t y, int16_t width, int16_t height) {
            note("fillRect", {x, y, width, height});
            wrapped().fillRect(x, y, width, height);
        };
        table.fillCircle = [](int16_t x, int16_t y, int16_t radius) {
            note("fillCircle", {x, y, radius});
            wrapped().fillCircle(x, y, radius);
        };
        table.fillEllipse = [](int16_t x, int16_t y, int16_t radiusX, int16_t radiusY) {
            note("fillEllipse", {x, y, radiusX, radiusY});
            wrapped().fillEllipse(x, y, radiusX, radiusY);
        };
        table.floodFill = [](int16_t x, int16_t y) {
            note("floodFill", {x, y});
            wrapped().floodFill(x, y);
        };
        table.setColour = [](int16_t colour) {
            note("setColour", {colour});
            wrapped().setColour(colour);
        };
        table.setRasterOp = [](int16_t code) {
            note("setRasterOp", {code});
            wrapped().setRasterOp(code);
        };
        table.setTransparency = [](int16_t flag) {
            note("setTransparency", {flag});
            wrapped().setTransparency(flag);
        };
        // The pointer slots take no arguments, so their log entries are the bare name.
        table.hidePointer = [] {
            note("hidePointer", {});
            wrapped().hidePointer();
        };
        table.showPointer = [] {
            note("showPointer", {});
            wrapped().showPointer();
        };
    }
    // Putting the saved table back leaves later code drawing through the back-end directly; the
    // log stays readable until the next recorder or clear().
    ~RecordingDriver() { *graphicsDriver = wrapped(); }
    RecordingDriver(const RecordingDriver&) = delete;
    RecordingDriver& operator=(const RecordingDriver&) = delete;

    // Every call noted so far, as "name argument argument ...".
    static const std::vector<std::string>& all() { return calls(); }
    // The calls of the named slots only, in order.
    static std::vector<std::string> named(std::initializer_list<std::string> names) {
        // The result keeps the log's order, not the order of `names`; a name listed twice adds
        // each matching call twice.
        std::vector<std::string> chosen;
        for (const std::string& call : calls()) {
            // The name is the text before the first space; for a call noted without arguments find
            // gives npos and substr takes the whole entry.
            const std::string name = call.substr(0, call.find(' '));
            for (const std::string& wanted : names) {
                if (name == wanted) {
                    chosen.push_back(call);
                }
            }
        }
        return chosen;
    }
    static void clear() { calls().clear(); }

  private:
    // A function-local static gives one table per process, reachable from the captureless lambdas
    // without any instance.
    static GraphicsDriver& wrapped() {
        static GraphicsDriver table{};
        return table;
    }
    static std::vector<std::string>& calls() {
        static std::vector<std::string> noted;
        return noted;
    }
    // Each argument follows one space as a decimal integer, so {-5, 7} after "plotPixel" gives
    // "plotPixel -5 7".
    static void note(const char* name, std::initializer_list<int> arguments) {
        std::ostringstream call;
        call << name;
        for (int argument : arguments) {
            call << ' ' << argument;
        }
        calls().push_back(call.str());
    }
};
