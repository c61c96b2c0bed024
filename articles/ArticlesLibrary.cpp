// Keeps the articles library non-empty while its classes are added one by one.
