/* A program that only ends: the start-up cost of dolvan. */
exit 0
