#include <cstdio>

int main() {
    std::puts("Квизор 2.0: окно программы появится в следующей версии.");
    return 0;
}
