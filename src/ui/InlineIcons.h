// The icons that UI texts embed with sprite tags: <sprite=0> is the currency icon, <sprite=1>
// its grey form. Install() makes them the inline sprites of the current runtime's texts.
#pragma once

class InlineIcons {
public:
    static constexpr int Currency = 0;
    static constexpr int CurrencyGrey = 1;
    static void Install();
};
