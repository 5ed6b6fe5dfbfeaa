// Takes nothing and returns zero, with no other effect at all.
int varnelle_core_placeholder() { return 0; }
