/*
 * Links a component to a StoneDSSO through a plain pointer, which starts null and is not deleted
 * with the component.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldsFwd.h"

class StoneDSSO;

// A loose stone's kind record.
class StoneDSSOHolder : public engine::Component {
public:
    ::StoneDSSO* StoneDSSO() const { return stoneDSSO_; }
    static void Describe(engine::scene::FieldsOf<StoneDSSOHolder>& f);
    void CheckSceneData(engine::scene::DataCheck& check) const override;

private:
    ::StoneDSSO* stoneDSSO_ = nullptr;
};
