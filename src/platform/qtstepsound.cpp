/*
 * Hands each tone request to the sound service, keeping no state itself.
 */
#include "platform/qtstepsound.h"

#include "platform/soundservice.h"

namespace melvora {

void QtStepSound::tick() {
    service_.stepTone(false);
}

void QtStepSound::roundTone() {
    service_.stepTone(true);
}

}  // namespace melvora
