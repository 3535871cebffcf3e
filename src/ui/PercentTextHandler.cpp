#include "ui/PercentTextHandler.h"

#include "engine/Runtime.h"

namespace {
struct PercentTextState {
    std::vector<PercentTextHandler::Request> requests;
};
} // namespace

void PercentTextHandler::PercentTextAt(engine::Vector3 pos, float percent, engine::Color color) {
    Requests().push_back(Request{pos, percent, color});
}

std::vector<PercentTextHandler::Request>& PercentTextHandler::Requests() {
    return engine::Runtime::Current().Get<PercentTextState>().requests;
}
