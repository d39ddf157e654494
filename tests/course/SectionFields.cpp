#include "course/SectionFields.h"

#include "course/CreamCushion.h"
#include "course/SugarWind.h"
#include "course/SyrupPool.h"
#include "engine/GameObject.h"

namespace plimo::test {

ShotCheck::Fields SectionFields(const ClimbObstacles::Section& section) {
    ShotCheck::Fields fields;
    const engine::GameObject* root = section.root.Get();
    if (!root || !root->ActiveInHierarchy()) return fields;
    const engine::Vec2 at = root->transform().Position().xy();
    if (root->GetComponent<CreamCushion>()) fields.cream = at;
    if (root->GetComponent<SyrupPool>()) fields.syrup = at;
    if (const SugarWind* wind = root->GetComponent<SugarWind>()) {
        fields.wind = ShotCheck::Wind{at.y, wind->Direction()};
    }
    return fields;
}

}  // namespace plimo::test
