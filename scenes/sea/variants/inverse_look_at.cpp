/*
 * Takes the position and the backward axis from the general form, then goes `distance` against
 * backward for the target.
 */
#include "scenes/sea/variants/inverse_look_at.h"

#include "math/view.h"

void KEMatrixInverseLookAtRH(const skematrix* view, float distance, skevec3* eye, skevec3* target, skevec3* up) {
    skevec3 position, backward;
    KEMatrixInverseLookAtRH(view, &position, &backward, nullptr, up);
    if (eye) *eye = position;
    if (target) *target = position - backward * distance;
}
