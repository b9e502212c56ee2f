#pragma once

// A thread of this module's own, or a listener of it that another module keeps, would crash if the module were freed
// under it, and DllMain can neither wait for one nor refuse to go. A pin puts the unloading off instead.
void PinModule();

// Takes one pin away the next time that the calling thread pumps messages. A module that its host has freed meanwhile
// ends there: on that thread, and with none of its code on the stack.
void UnpinModuleFromMessageLoop();
