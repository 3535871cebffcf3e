#include "ui/PercentTextHandler.h"

#include "engine/Runtime.h"

namespace {
struct PercentTextState {
    engine::RecentLog<PercentTextHandler::Request> requests;
};

PercentTextState& State() {
    return engine::Runtime::Current().Get<PercentTextState>();
}
} // namespace

void PercentTextHandler::PercentTextAt(engine::Vector3 pos, float percent, engine::Color color) {
    State().requests.Add(Request{pos, percent, color});
}

const engine::RecentLog<PercentTextHandler::Request>& PercentTextHandler::Requests() {
    return State().requests;
}
