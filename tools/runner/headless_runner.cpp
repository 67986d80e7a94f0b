// porukane-headless: runs the game on the headless backend from a script of held keys,
// screenshots and window closes.
int main() { return 0; }
