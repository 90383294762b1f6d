// Placeholder until the projection exists.
int main() { return 0; }
