#pragma once

#include "engine/scene/FieldsFwd.h"
#include "engine/scene/Record.h"

// The stones of each kind the jewelers require in a new game.
class JewelryBaseSettingsSO : public engine::Record {
public:
    int jspReq() const { return jspReq_; }
    int qrzReq() const { return qrzReq_; }
    int lapReq() const { return lapReq_; }
    static void Describe(engine::scene::FieldsOf<JewelryBaseSettingsSO>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    int jspReq_ = 0;  // stones of JSP
    int qrzReq_ = 0;  // stones of QRZ
    int lapReq_ = 0;  // stones of LAP
};
