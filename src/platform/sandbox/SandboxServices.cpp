#include "SandboxServices.h"

#include "Platform.h"

namespace cardorin {

SandboxServices::SandboxServices(const SandboxContext& context) : context_(context) {}

SandboxServices::~SandboxServices() = default;

void SandboxServices::Fill(Platform&) {}

}  // namespace cardorin
