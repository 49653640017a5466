/*
 * Describes a single settings field to the scene loader and binds the record it points to, under
 * the same name, when the container is set up.
 */
#include "game/composition/ProjectContextInstaller.h"

#include "engine/di/CompositionError.h"
#include "engine/scene/Fields.h"
#include "game/frame/GivenInstance.h"
#include "game/frame/tuning/CommonSettingsSO.h"

void ProjectContextInstaller::Describe(engine::scene::FieldsOf<ProjectContextInstaller>& f) {
    f.Field("commonSettingsSO", &ProjectContextInstaller::commonSettingsSO);
}

void ProjectContextInstaller::InstallBindings(engine::di::Scope& container) {
    BindGiven(container, "commonSettingsSO", commonSettingsSO);
}
