/*
 * Polls the jewelers' remainders and turns them into three label texts and one fill share. Start
 * forces a full write, and later frames compare with shown_ so that unchanged labels are left
 * alone.
 */
#include "game/ui/GoalMeter.h"

#include <algorithm>
#include <charconv>

#include "engine/scene/Fields.h"
#include "game/frame/Enums.h"
#include "game/frame/tuning/JewelryBaseSettingsSO.h"
#include "game/trade/JewelersManager.h"
#include "game/ui/elements/controller/UIElementController.h"

namespace {

// KINDS, TAGS, needed and shown_ are read with one index, so a change of order here must be made
// in all four.
constexpr std::array<StoneType, 3> KINDS = {StoneType::JSP, StoneType::QRZ, StoneType::LAP};
constexpr std::array<std::string_view, 3> TAGS = {GoalMeter::GOAL_JSP, GoalMeter::GOAL_QRZ,
                                                  GoalMeter::GOAL_LAP};

}  // namespace

void GoalMeter::Start() {
    Show(true);
}

void GoalMeter::Update() {
    Show(false);
}

void GoalMeter::Show(bool always) {
    const std::array<int, 3> needed = {jewelryBaseSettingsSO->jspReq(),
                                       jewelryBaseSettingsSO->qrzReq(),
                                       jewelryBaseSettingsSO->lapReq()};
    bool moved = always;
    long long delivered = 0;
    long long asked = 0;
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        const int need = std::max(needed[i], 0);
        // Keeps the delivered count between 0 and need: a remainder above need counts as nothing
        // delivered, one below 0 as all of it.
        const int remaining = std::clamp(jewelersManager->Remaining(KINDS[i]), 0, need);
        delivered += need - remaining;
        asked += need;
        if (!always && remaining == shown_[i]) {
            continue;
        }
        shown_[i] = remaining;
        moved = true;
        // "{delivered}/{needed}", built on the stack: the label copies it.
        char text[24];
        // With 220 needed and 180 remaining this writes "40"; the limit of 11 leaves room for the
        // slash and the second number.
        char* end = std::to_chars(text, text + 11, need - remaining).ptr;
        *end++ = '/';
        end = std::to_chars(end, text + sizeof text, need).ptr;
        uIElementController->SetValue(TAGS[i], std::string_view(text, end - text));
    }
    if (moved) {
        // 40 delivered of 400 asked gives 0.1; an order that asks for nothing shows as full and
        // avoids dividing by zero.
        uIElementController->SetValue(
            GOAL_FILL,
            asked > 0 ? static_cast<float>(delivered) / static_cast<float>(asked) : 1.0f);
    }
}

void GoalMeter::Describe(engine::scene::FieldsOf<GoalMeter>& f) {
    f.Receive("uIElementController", &GoalMeter::uIElementController)
        .Receive("jewelersManager", &GoalMeter::jewelersManager)
        .Receive("jewelryBaseSettingsSO", &GoalMeter::jewelryBaseSettingsSO);
}
