/*
 * Gives tests a section's shot fields, straight from ClimbObstacles::FieldsOf.
 */
#include "course/SectionFields.h"

namespace plimo::test {

ShotCheck::Fields SectionFields(const ClimbObstacles::Section& section) {
    return ClimbObstacles::FieldsOf(section);
}

}  // namespace plimo::test
