// Filled in as the module lands.
