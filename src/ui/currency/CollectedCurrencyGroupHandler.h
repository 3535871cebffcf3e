// The label of the currency collected in the last game: the currency icon, then "+" and the amount.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <string>

namespace engine::ui {
class Text;
}

class CollectedCurrencyGroupHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Text> collectedCurrencyText;

    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }

    /// "<sprite=0> +25" for 25; fractions keep their shortest exact digits ("+12.5").
    static std::string CollectedText(double collected);
};
