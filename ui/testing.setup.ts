// Page tests share the machine with builds and browsers: waits and tests get
// time to spare, so a busy machine does not turn into a failure.
import { configure } from '@testing-library/react';

configure({ asyncUtilTimeout: 15_000 });
