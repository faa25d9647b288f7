/*
 * Hands out one FormInstances object, created on the first call.
 */
#include "app/forms.h"

namespace app {

FormInstances &forms()
{
    static FormInstances instances;
    return instances;
}

} // namespace app
